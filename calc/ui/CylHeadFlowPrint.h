#pragma once
// The printed page of the cylinder-head flow data: description, the test
// conditions of both sides and the ten lift/flow rows of each side.

class QPainter;

namespace kst {

class CCylHeadFlow;

// Draws the page at fixed logical coordinates on the painter's current
// mapping and font (the engine form's printing sets a mapping of 64 logical
// units per inch, the origin half an inch in, and a 10-point font). Lines are
// one pixel, solid black; text has no background.
void PrintCylHeadFlowPage(QPainter& painter, const CCylHeadFlow& flow);

}  // namespace kst
