#pragma once
// Cylinder geometry and flow scaling shared by the calculators, the cam
// tools and the iterators. Single precision throughout, as the records hold
// their values.

namespace kst {

// pi/4 x bore^2 x stroke, in the cube of the arguments' length unit.
float CylinderVolume(float fBore, float fStroke);
// pi/4 x diameter^2 x height, diameter and height in inches, result in cc
// (1 ci = 16.38706 cc).
float CylinderVolumeCc(float fDiameterIn, float fHeightIn);
// Bore of nCylinders cylinders of stroke fStroke that displace fDisplacement
// in all: sqrt(4 V / (s n pi)). V, n and s must be positive.
float BoreFromDisplacement(float fDisplacement, int nCylinders, float fStroke);
// Stroke for a given bore: 4 V / (b^2 n pi). V, n and b must be positive.
float StrokeFromDisplacement(float fDisplacement, int nCylinders, float fBore);
// (clearance + swept) / clearance; the clearance must be positive.
float CompressionRatioOf(float fSweptVolume, float fClearanceVolume);
// A flow measured at pressure drop p1 scaled to drop p2 for the same
// orifice: f x sqrt(p2 / p1) (flow grows with the root of the drop).
// Requires f >= 0, p1 > 0 and p2 >= 0.
float ConvertFlowToPressure(float fFlow, float fPressure1, float fPressure2);

}  // namespace kst
