// fuzz_soak [TICKS]: random play of the ordinary build for TICKS timer ticks (default 10^6) on
// one in-memory store, every invariant of the play target checked after every event, with the
// resident memory printed every tenth of the way. The program restarts now and then, as the
// play target's Restart does; the samples must not grow.

#include "CountingRegistryStore.h"
#include "FuzzInput.h"
#include "PlayInvariants.h"
#include "PlaySeedWriter.h"
#include "PlaySession.h"
#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/Registry.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <unistd.h>

namespace {

using quinterra::PlayOp;

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A stretch of play that a person might make: mostly moves of cards and time passing, now and
// then a deal, a dialog, a key or a restart.
std::string RandomPlay(std::mt19937& random, int events) {
    quinterra::PlaySeedWriter writer(static_cast<std::uint32_t>(random()));
    const auto byte = [&random] { return static_cast<std::uint8_t>(random()); };
    for (int i = 0; i < events; ++i) {
        const unsigned roll = random() % 1000;
        if (roll < 300) {
            writer.Op(PlayOp::PileDrag).Byte(byte()).Byte(byte() % 4).Byte(byte());
        } else if (roll < 450) {
            writer.Op(PlayOp::PileTap).Byte(byte()).Byte(0);
        } else if (roll < 550) {
            writer.Op(PlayOp::PileDoubleTap).Byte(byte()).Byte(0);
        } else if (roll < 800) {
            writer.Op(PlayOp::Tick).Byte(byte());
        } else if (roll < 850) {
            writer.Op(PlayOp::Idle);
        } else if (roll < 870) {
            writer.Op(PlayOp::DealNumber).Dword(random() % 1000000);
        } else if (roll < 880) {
            writer.Op(PlayOp::Variation).Byte(byte());
        } else if (roll < 910) {
            writer.Op(PlayOp::MenuItem).Byte(byte());
        } else if (roll < 950) {
            writer.Op(PlayOp::ClickIndex).Byte(byte());
        } else if (roll < 970) {
            writer.Op(PlayOp::Ok);
        } else if (roll < 985) {
            writer.Op(PlayOp::Cancel);
        } else if (roll < 995) {
            writer.Op(PlayOp::Advance).Dword(random() % 100000);
        } else if (roll < 999) {
            writer.Op(PlayOp::Key).Byte(byte());
        } else {
            writer.Op(PlayOp::Restart);
        }
    }
    return writer.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t total = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    const std::uint64_t sampleEvery = total / 10 > 0 ? total / 10 : 1;
    quinterra::MemoryRegistryStore memory;
    quinterra::CountingRegistryStore store(memory);
    quinterra::SetCurrentRegistryStore(&store);
    quinterra::PlayInvariants invariants(store);
    std::mt19937 random(20261222);
    std::uint64_t ticks = 0;
    std::uint64_t events = 0;
    std::cout << "ticks 0: " << ResidentKilobytes() << " KB resident\n" << std::flush;
    while (ticks < total) {
        const std::string bytes = RandomPlay(random, 2000);
        quinterra::FuzzInput input(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   bytes.size());
        quinterra::PlaySession session(input, invariants);
        const std::uint64_t before = ticks;
        session.OnTick([&](std::uint64_t sessionTicks) {
            const std::uint64_t now = before + sessionTicks;
            if (now % sampleEvery == 0) {
                std::cout << "ticks " << now << ": " << ResidentKilobytes() << " KB resident\n"
                          << std::flush;
            }
            ticks = now;
        });
        session.Run();
        events += session.Events();
    }
    std::cout << events << " events\n";
    quinterra::SetCurrentRegistryStore(nullptr);
    return 0;
}
