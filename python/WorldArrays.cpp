// SPDX-License-Identifier: MIT
#include "python/WorldArrays.h"

#include "formats/CsvHistoryWriter.h"
#include "model/CBowlWorld.h"
#include "model/CreatureFieldTable.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace py = pybind11;

namespace pelloria {

namespace {

// Every field is a 32-bit whole number, so the records pack without gaps.
py::array Records(const std::vector<std::string_view>& names, std::size_t count)
{
    // numpy builds the record type from (name, type) tuples. "<i4" fixes each field as a
    // little-endian 32-bit integer, and the callers fill the records through a plain std::int32_t
    // pointer, so a field of another width needs both changed.
    py::list fields;
    for (const std::string_view name : names) {
        fields.append(py::make_tuple(std::string(name), "<i4"));
    }
    return py::array(py::dtype::from_args(fields),
                     std::vector<py::ssize_t>{static_cast<py::ssize_t>(count)});
}

// The array is sized by LivingSlots().Count() but filled by testing Alive, so the two must agree:
// one more living bowl than counted would write past the end. With only slots 0 and 3 alive, two
// records come out, with 0 and 3 in their first field.
template <typename Pool, typename Fields>
py::array Creatures(const Pool& pool, const Fields& fields)
{
    std::vector<std::string_view> names{CreatureFieldTable::Slot};
    for (const auto& field : fields) {
        names.push_back(field.Name);
    }
    py::array out = Records(names, static_cast<std::size_t>(pool.LivingSlots().Count()));
    auto* cell = static_cast<std::int32_t*>(out.mutable_data());
    for (std::size_t slot = 0; slot < pool.size(); ++slot) {
        const auto& bowl = pool[slot];
        if (!bowl.Alive) {
            continue;
        }
        *cell++ = static_cast<std::int32_t>(slot);
        for (const auto& field : fields) {
            *cell++ = bowl.*field.Member;
        }
    }
    return out;
}

} // namespace

py::array WorldArrays::PBowls(const CBowlWorld& world)
{
    return Creatures(world.PBowls, CreatureFieldTable::PBowlFields);
}

py::array WorldArrays::CBowls(const CBowlWorld& world)
{
    return Creatures(world.CBowls, CreatureFieldTable::CBowlFields);
}

py::array WorldArrays::History(const CBowlWorld& world)
{
    // A negative count becomes 0 before the cast, which would otherwise turn -1 into a huge size.
    const auto points = static_cast<std::size_t>(std::max(world.GraphPointCount(), 0));
    // The names must stand in the order in which the loop writes the two counts.
    py::array out = Records({CsvHistoryWriter::Columns[1], CsvHistoryWriter::Columns[2]}, points);
    auto* cell = static_cast<std::int32_t*>(out.mutable_data());
    for (std::size_t b = 0; b < points; ++b) {
        *cell++ = world.History[b].PBowlCount;
        *cell++ = world.History[b].CBowlCount;
    }
    return out;
}

} // namespace pelloria
