// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QMenuBar;

namespace pelloria {

// Fills `bar` with menu 128: ﾌｧｲﾙ, 動作 (with できるだけ速く beside START MOVE),
// 設定 with its two submenus, and ﾍﾙﾌﾟ.
// Every item is enabled and uncheckable, carries its command number as its
// data, and calls `onCommand` with that number when chosen.
void BuildMainMenu(QMenuBar& bar, const std::function<void(int)>& onCommand);

} // namespace pelloria
