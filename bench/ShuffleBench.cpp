// The cost of building and shuffling a deck by its number, as every Deal, Select game # and
// Restart game does.

#include "cards/Decks.h"
#include "cards/Pile.h"

#include <benchmark/benchmark.h>

namespace quinterra {
namespace {

void BM_FreeCellDeck(benchmark::State& state) {
    Pile deck;
    int number = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FillFreeCellDeck(deck, number++ % 1000000));
        benchmark::DoNotOptimize(deck.cards.data());
    }
}
BENCHMARK(BM_FreeCellDeck);

void BM_KlondikeDeck(benchmark::State& state) {
    Pile deck;
    int number = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FillKlondikeDeck(deck, number++ % 1000000));
        benchmark::DoNotOptimize(deck.cards.data());
    }
}
BENCHMARK(BM_KlondikeDeck);

void BM_SpiderDeck(benchmark::State& state) {
    Pile deck;
    const int suitCount = static_cast<int>(state.range(0));
    int number = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FillSpiderDeck(deck, suitCount, number++ % 1000000));
        benchmark::DoNotOptimize(deck.cards.data());
    }
}
BENCHMARK(BM_SpiderDeck)->Arg(1)->Arg(2)->Arg(4);

}  // namespace
}  // namespace quinterra
