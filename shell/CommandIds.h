// SPDX-License-Identifier: MIT
#pragma once

namespace pelloria {

// The program's own commands.
constexpr int ID_MOVE_START = 32771;
constexpr int ID_BOWL_STOP = 32772;
constexpr int ID_BOWL_NEW = 32773;
constexpr int ID_SETTINGS = 32774;
// The numbers have gaps: 32775 and 32779 belong to no command here, so code must not treat the
// block as a continuous range.
constexpr int ID_GRAPH_100 = 32776;
constexpr int ID_GRAPH_300 = 32777;
constexpr int ID_GRAPH_600 = 32778;
constexpr int ID_FRAME_SMALL = 32780;
constexpr int ID_FRAME_MID = 32781;
constexpr int ID_FRAME_LARGE = 32782;
constexpr int ID_MOVE_FAST = 32783;

// The framework's standard commands.
constexpr int ID_FILE_NEW = 57600;
// These values are the ones MFC defines for the same names, for example 0xE101 for ID_FILE_OPEN,
// so they must not be renumbered to close the gaps.
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_DIRECT = 57608;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_NEXT_PANE = 57680;
constexpr int ID_PREV_PANE = 57681;

// The view's step timer.
constexpr int TIMER_STEP = 20000;

} // namespace pelloria
