#include "CreatureIcons.h"

#include "ScenePainter.h"

#include <QString>

namespace pelloria {

namespace {

struct Source {
    IconId Id;
    const char* Path;
};

constexpr std::array<Source, 12> Sources{{
    {IDI_PBOWL_UL, ":/icons/pbowl_ul.xpm"},
    {IDI_PBOWL_DL, ":/icons/pbowl_dl.xpm"},
    {IDI_PBOWL_UR, ":/icons/pbowl_ur.xpm"},
    {IDI_PBOWL_DR, ":/icons/pbowl_dr.xpm"},
    {IDI_CBOWL4_UL, ":/icons/cbowl4_ul.xpm"},
    {IDI_CBOWL4_DL, ":/icons/cbowl4_dl.xpm"},
    {IDI_CBOWL4_UR, ":/icons/cbowl4_ur.xpm"},
    {IDI_CBOWL4_DR, ":/icons/cbowl4_dr.xpm"},
    {IDI_CBOWL3_UL, ":/icons/cbowl3_ul.xpm"},
    {IDI_CBOWL3_DL, ":/icons/cbowl3_dl.xpm"},
    {IDI_CBOWL3_UR, ":/icons/cbowl3_ur.xpm"},
    {IDI_CBOWL3_DR, ":/icons/cbowl3_dr.xpm"},
}};

} // namespace

CreatureIcons::CreatureIcons()
{
    for (std::size_t i = 0; i < Sources.size(); ++i) {
        Pictures[i] = {Sources[i].Id, QPixmap(QString::fromLatin1(Sources[i].Path))};
    }
}

const QPixmap& CreatureIcons::Picture(IconId id) const
{
    for (const Entry& entry : Pictures) {
        if (entry.Id == id) {
            return entry.Picture;
        }
    }
    return None;
}

QIcon CreatureIcons::ApplicationIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/app_16.xpm"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/app_32.xpm"), QSize(32, 32));
    return icon;
}

} // namespace pelloria
