#pragma once
// What the cam manager's pages share: the owning dialog, a help line with
// its template text, and numeric edits bound to the records the dialog's
// working copies hold. An edit remembers its record's state when it takes
// the focus, so the page can tell the dialog what changed once the record
// took a new value.

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QGridLayout;
class QLabel;

namespace kst {

class CCamDlg;
class CEditFloatPt;
class CFloatPtSpec;

class CCamPage : public QWidget {
    Q_OBJECT
public:
    CCamPage(CCamDlg& dialog, const QString& helpTemplate, int nHelpId, QWidget* parent = nullptr);

    // Shows the working copies' values (the records are bound again: the
    // lobe or method shown may have changed).
    virtual void RefreshPage();
    virtual void EnableControls(bool bEnable);

protected:
    struct Edit {
        CEditFloatPt* edit = nullptr;
        QLabel* label = nullptr;
        std::function<CFloatPtSpec&()> record;                  // the record shown now
        std::function<void(bool bHad, float fBefore)> changed;  // after it took a value
        bool bHad = false;
        float fBefore = 0.0f;
    };
    // An edit with its label in a grid row; returns its index.
    int AddEdit(QGridLayout& grid, int nRow, int nLabelId, const QString& label, int nEditId,
                std::function<CFloatPtSpec&()> record, std::function<void(bool, float)> changed);
    CCamDlg& m_dlg;
    QLabel* m_pHelp = nullptr;
    QString m_helpTemplate;
    std::vector<Edit> m_edits;
};

}  // namespace kst
