// SPDX-License-Identifier: MIT
#include "DialogInteger.h"

#include <limits>

namespace pelloria {

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

std::optional<std::int64_t> ParseDialogInteger(const QString& text)
{
    qsizetype i = 0;
    const qsizetype end = text.size();
    while (i < end && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulated as a magnitude; it saturates well past any field's bound.
    constexpr std::int64_t Saturated = std::numeric_limits<std::int64_t>::max();
    std::int64_t magnitude = 0;
    qsizetype digits = 0;
    for (; i < end && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) {
        const std::int64_t digit = text[i].unicode() - u'0';
        magnitude = magnitude > (Saturated - digit) / 10 ? Saturated : magnitude * 10 + digit;
    }
    if (digits == 0) {
        return std::nullopt;
    }
    while (i < end && IsBlank(text[i])) {
        ++i;
    }
    if (i != end) {
        return std::nullopt;
    }
    return negative ? -magnitude : magnitude;
}

} // namespace pelloria
