// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace pelloria {

// How the model asks for part of the picture to be redrawn without knowing the
// window. Rectangles have right and bottom exclusive.
class RepaintSink {
public:
    virtual ~RepaintSink() = default;
    virtual void RequestRepaint(std::int32_t left, std::int32_t top, std::int32_t right,
                                std::int32_t bottom) = 0;
};

class NullRepaintSink final : public RepaintSink {
public:
    void RequestRepaint(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
};

} // namespace pelloria
