#pragma once
// A page of a property sheet, with the page life cycle: OnSetActive when it
// is shown, OnKillActive before another page (or OK/Apply) takes over (false
// keeps it, e.g. an invalid entry), OnApply for OK and Apply, OnCancel.

#include <QWidget>

namespace kst {

class CPropertySheet;

class CPropertyPage : public QWidget {
    Q_OBJECT
public:
    explicit CPropertyPage(const QString& caption, QWidget* parent = nullptr);

    const QString& Caption() const { return m_strCaption; }

    virtual bool OnSetActive() { return true; }
    virtual bool OnKillActive() { return true; }
    // Takes the page's values; false keeps the sheet open on this page.
    virtual bool OnApply() { return true; }
    virtual void OnCancel() {}

    // Marks the page changed, which enables the sheet's Apply button.
    void SetModified(bool bChanged = true);
    bool IsModified() const { return m_bModified; }
    bool WasActivated() const { return m_bActivated; }

signals:
    void ModifiedChanged();

private:
    friend class CPropertySheet;
    QString m_strCaption;
    bool m_bModified = false;
    bool m_bActivated = false;
};

}  // namespace kst
