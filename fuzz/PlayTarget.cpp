/*
 * Plays one fuzz input on a fresh memory store, which is the current registry store only while the
 * run lasts, and adds the session's events to a total kept for the whole process.
 */
#include "PlayTarget.h"

#include "CountingRegistryStore.h"
#include "FuzzInput.h"
#include "PlayInvariants.h"
#include "PlaySession.h"
#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/Registry.h"

namespace quinterra {
namespace {

std::uint64_t eventsPlayed = 0;

}  // namespace

int PlayTarget::Run(const std::uint8_t* data, std::size_t size) {
    MemoryRegistryStore memory;
    CountingRegistryStore store(memory);
    SetCurrentRegistryStore(&store);
    FuzzInput input(data, size);
    PlayInvariants invariants(store);
    PlaySession session(input, invariants);
    session.Run();
    eventsPlayed += session.Events();
    // The store lives in this call's stack frame, so the global pointer must not outlast it.
    SetCurrentRegistryStore(nullptr);
    return 0;
}

std::uint64_t PlayTarget::EventsPlayed() {
    return eventsPlayed;
}

}  // namespace quinterra
