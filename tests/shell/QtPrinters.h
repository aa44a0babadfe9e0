// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure messages for the Qt values the tests compare.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{' << list.join(QStringLiteral(", ")).toStdString() << '}';
}

// Prints the right and bottom edges as exclusive: QRect(20, 5, 600, 105) gives (20,5)-(620,110),
// although QRect::right() would return 619.
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << '(' << r.left() << ',' << r.top() << ")-(" << r.left() + r.width() << ','
        << r.top() + r.height() << ')';
}

inline void PrintTo(const QRegion& region, std::ostream* os)
{
    *os << '{';
    // Uses the QRect overload above; an empty region prints as {}.
    for (const QRect& r : region) {
        PrintTo(r, os);
        *os << ' ';
    }
    *os << '}';
}
