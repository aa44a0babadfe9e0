// SPDX-License-Identifier: MIT
#pragma once

#include "model/ArenaBounds.h"
#include "model/RepaintSink.h"

#include <vector>

namespace pelloria {

// Keeps every request in order, for tests.
class RecordingRepaintSink final : public RepaintSink {
public:
    void RequestRepaint(std::int32_t left, std::int32_t top, std::int32_t right,
                        std::int32_t bottom) override
    {
        Requests.push_back({left, top, right, bottom});
    }

    std::vector<Rect> Requests;
};

} // namespace pelloria
