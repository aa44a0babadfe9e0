// SPDX-License-Identifier: MIT
#include "display/CreaturePictures.h"

#include "display/ScenePainter.h"

namespace pelloria {

namespace {

#include "cbowl3_dl.xpm"
#include "cbowl3_dr.xpm"
#include "cbowl3_ul.xpm"
#include "cbowl3_ur.xpm"
#include "cbowl4_dl.xpm"
#include "cbowl4_dr.xpm"
#include "cbowl4_ul.xpm"
#include "cbowl4_ur.xpm"
#include "pbowl_dl.xpm"
#include "pbowl_dr.xpm"
#include "pbowl_ul.xpm"
#include "pbowl_ur.xpm"

} // namespace

// Pairs each picture's resource number with its XPM text in one table shared by all callers. The
// XPM arrays are included inside the unnamed namespace, so other sources reach them only through
// this table.
const std::array<CreaturePicture, 12>& CreaturePictures()
{
    // Static, so the returned reference stays valid after the call; the entries point at the XPM
    // arrays and copy no pixels.
    static constexpr std::array<CreaturePicture, 12> pictures{{
        {IDI_PBOWL_UL, pbowl_ul},
        {IDI_PBOWL_DL, pbowl_dl},
        {IDI_PBOWL_UR, pbowl_ur},
        {IDI_PBOWL_DR, pbowl_dr},
        {IDI_CBOWL4_UL, cbowl4_ul},
        {IDI_CBOWL4_DL, cbowl4_dl},
        {IDI_CBOWL4_UR, cbowl4_ur},
        {IDI_CBOWL4_DR, cbowl4_dr},
        {IDI_CBOWL3_UL, cbowl3_ul},
        {IDI_CBOWL3_DL, cbowl3_dl},
        {IDI_CBOWL3_UR, cbowl3_ur},
        {IDI_CBOWL3_DR, cbowl3_dr},
    }};
    return pictures;
}

} // namespace pelloria
