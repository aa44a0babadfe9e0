// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pelloria {

class CBowlWorld;

// The world as JSON: step counter, history stage, the history entries the graph
// shows, and every living creature in slot order.
class StateJson {
public:
    static std::string Text(const CBowlWorld& world);
};

} // namespace pelloria
