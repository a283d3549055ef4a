#pragma once

#include "actions/Action.h"

#include <string>
#include <vector>

namespace quinterra {

// An action that takes a given number of steps and logs each step and its own deletion.
class ProbeAction : public Action {
public:
    static constexpr std::uint32_t kTypeId = 100;

    ProbeAction(std::vector<std::string>& log, std::string name, int steps)
        : Action(kTypeId), log_(log), name_(std::move(name)), steps_(steps) {}
    ~ProbeAction() override { log_.push_back(name_ + " deleted"); }

    void Step() override {
        ++taken_;
        log_.push_back(name_ + " step");
    }
    bool IsDone() const override { return taken_ >= steps_; }

private:
    std::vector<std::string>& log_;
    std::string name_;
    int steps_;
    int taken_ = 0;
};

}  // namespace quinterra
