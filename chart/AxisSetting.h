#pragma once
// One axis of a result chart: the graph data type it shows and its range.

namespace kst {

struct AxisSetting {
    int nType = 0;         // graph data type 0 to 39
    int nResultArray = 0;  // from the type table (-1 for a combination)
    const char* pszName = "(None)";
    const char* pszUnit = " ";
    short nRangeMode = 0;  // RangeMode
    float fMin = 0.0f;
    float fMax = 0.0f;

    // Type and mode; modes 1 to 3 take the type's preset range, mode 4 the
    // given one, mode 0 keeps the range as it was.
    void SetAxis(int nNewType, int nMode, float fNewMin = 0.0f, float fNewMax = 0.0f);
    bool operator==(const AxisSetting& o) const {
        return nType == o.nType && nRangeMode == o.nRangeMode && fMin == o.fMin && fMax == o.fMax;
    }
};

}  // namespace kst
