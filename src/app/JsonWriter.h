#pragma once

#include <string>
#include <string_view>

namespace quinterra {

// Builds one line of JSON for the driver's state and dialog output. Commas between members and
// elements are written by the writer; callers only open, name and close.
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The name of the next member of the open object.
    JsonWriter& Key(std::string_view name);
    JsonWriter& String(std::string_view text);
    JsonWriter& Number(long long value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();

    const std::string& Text() const { return text_; }

private:
    void BeforeValue();

    std::string text_;
    bool needsComma_ = false;
};

}  // namespace quinterra
