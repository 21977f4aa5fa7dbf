#pragma once
// The About box: product name and edition, version, release date and the
// program's legal notices.

#include <QDialog>

namespace kst {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kProductName = "Kestrune";
    static constexpr const char* kVersion = "4.23.0308";
    static constexpr const char* kDate = "March 31, 2008";

    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace kst
