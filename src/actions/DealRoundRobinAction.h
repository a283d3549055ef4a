#pragma once

#include "actions/Action.h"
#include "actions/ActionTiming.h"
#include "actions/CardMoveAction.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quinterra {

class Pile;

// Deals every card of source onto the destinations, one card each in turn: 0, 1, ..., N-1, 0, ...
class DealRoundRobinAction : public Action {
public:
    static constexpr std::uint32_t kTypeId = 1;

    DealRoundRobinAction() : DealRoundRobinAction(kTypeId) {}

    // Makes one flight per destination; answers false and makes none without a source or a
    // destination.
    bool Init(Pile* from, std::span<Pile* const> destinations, Pile* via);
    // Flight i takes base + (i / group) * increment steps, or base when increment or group is 0.
    void SetStepTiming(int base, int increment, int group);

    void Step() override;
    bool IsDone() const override;

    Pile* source = nullptr;
    Pile* carrier = nullptr;
    int count = 0;
    std::vector<CardMoveAction> moves;
    int current = 0;
    int stepBase = kDefaultDealStepBase;
    int stepIncrement = 0;
    int stepGroup = 0;

protected:
    explicit DealRoundRobinAction(std::uint32_t id);
    void ApplyStepTiming();
};

}  // namespace quinterra
