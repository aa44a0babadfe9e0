// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelloria {

class CBowlWorld;

// The world as JSON: step counter, history stage, the history entries the graph
// shows, and every living creature in slot order; first the seeding's word, when
// the run was given one, so that a state without it reads as it always did.
class StateJson {
public:
    static std::string Text(const CBowlWorld& world, std::optional<std::string_view> seeding = {});
};

} // namespace pelloria
