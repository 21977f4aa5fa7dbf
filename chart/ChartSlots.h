#pragma once
// The four result chart views of an engine document, by slot: slots 0 and 1
// chart per-RPM results, slots 2 and 3 crank-angle data. A view takes the
// first free slot when its window is made (slots 2 and 3 only once slot 1
// is taken) and gives it back when it goes; the slot decides its default
// axes and the place of its settings in the engine file. Reports save the
// four views' pictures through SaveChartPictures.
//
// Qt-free: the views implement IChartSlotView. User-interface thread only.

#include <array>
#include <filesystem>

#include "chart/ChartViewSettings.h"

namespace kst {

class CKestDoc;

class IChartSlotView {
public:
    virtual ~IChartSlotView() = default;
    // Writes the view's chart as a 600 x 550 Windows bitmap; false when the
    // file cannot be written.
    virtual bool ExportPicture(const std::filesystem::path& path) = 0;
    // The document's current crank angle moved (0 to 719): a crank-angle
    // view moves its marker there.
    virtual void OnCrankAngle(int nCrankAngle) = 0;
    // The graph data type on the view's X axis.
    virtual int XAxisType() const = 0;
};

// The slot the view now holds, or -1 when every slot is taken (the view
// then keeps the construction defaults).
int TakeChartSlot(const CKestDoc& doc, IChartSlotView& view);
void ReleaseChartSlot(const CKestDoc& doc, const IChartSlotView& view);
// The view in a slot, or null.
IChartSlotView* ChartSlotView(const CKestDoc& doc, int nSlot);
// The slot a view holds in its document, or -1.
int ChartSlotOf(const CKestDoc& doc, const IChartSlotView& view);
// Saves the pictures of the four views in slot order as bitmap files; a
// slot without a view or with an empty path is skipped. False when a file
// could not be written (the others are still written).
bool SaveChartPictures(const CKestDoc& doc,
                       const std::array<std::filesystem::path, kChartSlots>& paths);
// Tells every view of the document that its current crank angle moved.
void MoveCrankAngleMarkers(const CKestDoc& doc, int nCrankAngle);

}  // namespace kst
