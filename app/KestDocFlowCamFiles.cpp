// The flow and cam files the engine form's pop-ups open and save.

#include <algorithm>
#include <cctype>
#include <string>

#include "app/KestDoc.h"
#include "base/ErrCode.h"
#include "base/FileError.h"

namespace kst {

namespace {
constexpr int kCustomHeadType = 25;

std::string LowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// The custom head's name: the data's description, or "Custom Airflow" when
// there is none or it names one of the built-in heads.
std::string CustomHeadName(const CCylHeadFlow& flow) {
    const std::string& description = flow.Description();
    if (description.empty()) return "Custom Airflow";
    for (int type = 1; type < kCustomHeadType; ++type) {
        const char* name = CCylHeadFlow::HeadTypeName(type);
        if (name != nullptr && description == name) return "Custom Airflow";
    }
    return description;
}
}  // namespace

bool CKestDoc::OpenAirflowFile(const std::filesystem::path& path) {
    CCylHeadFlow flow(headFlow);
    if (!flow.OpenFile(path)) return false;
    headFlow = flow;
    headFlow.SetUnits(nMetric);
    airflowFile.SetText(path.string().c_str());
    const std::string name = CustomHeadName(headFlow);
    headType.SetValue(kCustomHeadType, name.c_str(), false);
    // The user's own flow data come with the user's own valve sizes.
    bAutoValveSizes = false;
    if (!intakeValves.IsValid() || !exhaustValves.IsValid()) {
        intakeValves.SetValue(1);
        exhaustValves.SetValue(1);
    }
    SetModifiedFlag();
    RecalculateEngine();
    UpdateAllViews(DocHint::kRecords);
    return true;
}

bool CKestDoc::SaveAirflowFile(const std::filesystem::path& path) {
    if (!headFlow.SaveFile(path)) return false;
    airflowFile.SetText(path.string().c_str());
    UpdateAllViews(DocHint::kRecords);
    return true;
}

bool CKestDoc::OpenCamFile(const std::filesystem::path& path) {
    if (LowerExtension(path) == ".cam") {
        CCam cam(camshaft.lowSpeedCam);
        if (!cam.LoadCamFile(path)) return false;
        cam.SetUnits(nMetric);
        camshaft.lowSpeedCam.CopyFrom(cam);
    } else {
        CCamshaft loaded(camshaft);
        std::uint16_t nMessage = 0;
        if (!loaded.LoadByExtension(path, nMessage)) {
            // An extension no cam reader takes is a file that cannot be opened.
            ShowFileErrorMessage(CFileException(nMessage != 0 ? nMessage : FileError::Open), path,
                                 false);
            return false;
        }
        loaded.SetUnits(nMetric);
        camshaft = loaded;
    }
    camFile.SetText(path.string().c_str());
    SetModifiedFlag();
    RecalculateEngine();
    UpdateAllViews(DocHint::kRecords);
    return true;
}

bool CKestDoc::SaveCamFile(const std::filesystem::path& path) {
    const bool bSaved = LowerExtension(path) == ".cam" ? camshaft.lowSpeedCam.SaveCamFile(path)
                                                       : camshaft.SaveCamshaftFile(path);
    if (!bSaved) return false;
    camFile.SetText(path.string().c_str());
    UpdateAllViews(DocHint::kRecords);
    return true;
}

}  // namespace kst
