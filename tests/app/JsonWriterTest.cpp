/*
 * Builds one nested document through the writer's chained calls and compares the whole text, so a
 * misplaced comma or escape fails the test.
 */
#include "app/JsonWriter.h"

#include <gtest/gtest.h>

namespace quinterra {
namespace {

TEST(JsonWriterTest, NestedValuesAreSeparatedAndTextIsEscaped) {
    JsonWriter json;
    json.BeginObject()
        .Key("title")
        .String("Quinterra (5)")
        .Key("score")
        .Null()
        .Key("text")
        .String("a \"b\" \\ c\nd\x01")
        .Key("piles")
        .BeginArray()
        .BeginObject()
        .Key("id")
        .Number(-4)
        .Key("cards")
        .BeginArray()
        .BeginArray()
        .Number(12)
        .Bool(true)
        .EndArray()
        .BeginArray()
        .EndArray()
        .EndArray()
        .EndObject()
        .BeginObject()
        .EndObject()
        .EndArray()
        .EndObject();
    // Commas stand between members and between elements, not after a key; byte 1, unlike the
    // newline, is written as a four-digit escape.
    EXPECT_EQ(json.Text(),
              R"j({"title":"Quinterra (5)","score":null,"text":"a \"b\" \\ c\nd\u0001",)j"
              R"j("piles":[{"id":-4,"cards":[[12,true],[]]},{}]})j");
}

}  // namespace
}  // namespace quinterra
