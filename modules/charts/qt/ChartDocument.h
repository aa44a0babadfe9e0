// SPDX-License-Identifier: MIT
#pragma once

#include "modules/charts/PlotFormat.h"
#include "modules/charts/PlotSize.h"

#include <QByteArray>
#include <QGraphicsScene>
#include <QString>

#include <memory>
#include <vector>

class QChart;

namespace pelloria {

// One or more charts stacked in a scene of the plot's size, laid out as a view
// would lay them out, and rendered offscreen as PNG, SVG or PDF. The same charts
// give the same bytes. Needs a QApplication. Throws CliError when the size leaves
// a chart no room to plot in, or when a format cannot be written.
class ChartDocument {
public:
    ChartDocument(PlotSize size, QString title, std::vector<std::unique_ptr<QChart>> panels);
    ~ChartDocument();
    ChartDocument(const ChartDocument&) = delete;
    ChartDocument& operator=(const ChartDocument&) = delete;

    QChart& Panel(std::size_t index) const { return *Panels.at(index); }
    QByteArray Render(PlotFormat format);

private:
    QByteArray Png();
    QByteArray Svg();
    QByteArray Pdf();

    PlotSize Size;
    QString Title;
    QGraphicsScene Scene;
    std::vector<QChart*> Panels;
};

} // namespace pelloria
