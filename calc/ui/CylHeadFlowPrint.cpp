/*
 * Draws a head's flow data on one page, with the intake valve on the left and the exhaust valve on
 * the right. Positions are fixed logical coordinates and no mapping is set here, so the caller's
 * painter decides their size on paper. The page function measures the current font, then runs the
 * same drawing steps for each entry of kSides, with small helpers that turn records into text and
 * place it.
 */
#include "calc/ui/CylHeadFlowPrint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <string>

#include "calc/CylHeadFlow.h"

namespace kst {

namespace {

// Text placed by its top-left corner, as the page's coordinates are given.
void TextAt(QPainter& painter, int x, int y, const std::string& text) {
    // Measured for the painter's own device, since the same font can have other metrics on a
    // printer than on the screen.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QString s = QString::fromStdString(text);
    painter.drawText(QRectF(x, y, metrics.horizontalAdvance(s) + 4.0, metrics.height() + 2.0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
}

std::string Value(const CSimSpec& spec) {
    std::string s;
    spec.GetString(s);
    return s;
}

std::string ValueWithUnit(const CFloatPtSpec& spec) {
    return Value(spec) + " " + spec.GetUnitsText();
}

struct SideColumns {
    FlowSide side;
    int nLeft;    // caption and labels
    int nValues;  // values of the test conditions
    int nFlow;    // flow column
    const char* pszCaption;
};

// The exhaust block starts 188 units right of the intake block. A caption rule is 138 long, so the
// intake's ends at 168 and leaves a gap of 50.
constexpr SideColumns kSides[] = {
    {FlowSide::Intake, 30, 102, 120, "Intake Valve"},
    {FlowSide::Exhaust, 218, 289, 308, "Exhaust Valve"},
};

}  // namespace

void PrintCylHeadFlowPage(QPainter& painter, const CCylHeadFlow& flow) {
    // Paired with the restore at the end, so the caller gets its pen and background mode back.
    painter.save();
    QPen pen(Qt::black);
    pen.setCosmetic(true);  // one device pixel whatever the mapping
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBackgroundMode(Qt::TransparentMode);

    const QFontMetricsF metrics(painter.font(), painter.device());
    const int h = static_cast<int>(metrics.height());
    // Distance from the top of a text to the rule under it, an eighth more than the font height.
    // With a height of 16 it is 18, which puts the caption's rule at 78, just above the row at 80.
    // Multiplying first keeps the integer division from losing the fraction too early.
    const int u = h * 9 / 8;

    TextAt(painter, 30, 8, "CYLINDER HEAD AIRFLOW DATA");
    TextAt(painter, 30, 30, "Description: " + flow.Description());

    for (const SideColumns& c : kSides) {
        TextAt(painter, c.nLeft, 60, c.pszCaption);
        painter.drawLine(c.nLeft, 60 + u, c.nLeft + 138, 60 + u);

        TextAt(painter, c.nLeft, 80, "Test Diameter:");
        TextAt(painter, c.nValues, 80, ValueWithUnit(flow.TestDiameter(c.side)));
        TextAt(painter, c.nLeft, 95, "Pressure Drop:");
        TextAt(painter, c.nValues, 95, ValueWithUnit(flow.TestPressureDrop(c.side)));
        TextAt(painter, c.nLeft, 110, "Valves Per Port:");
        TextAt(painter, c.nValues, 110, Value(flow.ValvesPerPortSpec(c.side)));

        // The record of point 0 supplies the unit for the whole column, as the rows below print
        // bare values.
        TextAt(painter, c.nLeft, 134, std::string("Lift: ") + flow.Lift(c.side, 0).GetUnitsText());
        TextAt(painter, c.nFlow, 134, std::string("Flow: ") + flow.Flow(c.side, 0).GetUnitsText());
        painter.drawLine(c.nLeft, 134 + u, c.nLeft + 48, 134 + u);
        painter.drawLine(c.nFlow, 134 + u, c.nFlow + 48, 134 + u);

        // All ten rows, whatever the point count: unused points read "***".
        for (int i = 0; i < CCylHeadFlow::kMaxPoints; ++i) {
            // Rows are 24 units apart: the first is at 152 and the tenth, with i at 9, at 368.
            const int y = 152 + 24 * i;
            TextAt(painter, c.nLeft, y, Value(flow.Lift(c.side, i)));
            TextAt(painter, c.nFlow, y, Value(flow.Flow(c.side, i)));
        }
    }
    painter.restore();
}

}  // namespace kst
