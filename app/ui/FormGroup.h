#pragma once
// One framed group of the engine form ("Short Block", "Induction" ...): a
// tab-shaped panel with its caption, a light that is on while the group's
// values are complete, and its rows of labels and value fields. Hovering
// highlights the group; Tab on the group's last field returns to its first
// and Shift+Tab on its first goes to its last.

#include <QWidget>
#include <functional>
#include <vector>

class QGridLayout;
class QLabel;

namespace kst {

class CFormGroupField;
class CLightBar;

// The etched line between two sets of a group's values: two lines one pixel
// apart in the scheme's colours 22 and 20 (21 and 19 in a highlighted group).
class CFormSeparator : public QWidget {
    Q_OBJECT
public:
    explicit CFormSeparator(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CFormGroup : public QWidget {
    Q_OBJECT
public:
    CFormGroup(int nId, const QString& caption, bool bLight, QWidget* parent = nullptr);

    int Id() const { return m_nId; }
    const QString& Caption() const { return m_strCaption; }

    // A row: label and field at the next place (two value columns a row).
    void AddField(const QString& label, CFormGroupField* field);
    // Any other widget (buttons, radios, labels) over a whole row.
    void AddWide(QWidget* widget);
    // An etched line across the group between two sets of values.
    void AddSeparator();
    // A label or button of a value only the wave-action model reads: it
    // takes the wave-action text colours (24, or 23 while highlighted).
    void MarkWaveAction(QWidget* widget);
    // A label's text that changes with the engine ("(Auto)").
    QLabel* AddNote(CFormGroupField* field);

    const std::vector<CFormGroupField*>& Fields() const { return m_fields; }
    QLabel* LabelOf(const CFormGroupField* field) const;

    // The field focus cycling ends at (the last one that takes the focus
    // when not set).
    void SetLastFieldResolver(std::function<int()> lastId) { m_lastId = std::move(lastId); }

    void SetComplete(bool bComplete);
    bool IsComplete() const { return m_bComplete; }
    bool IsHighlighted() const { return m_bHighlighted; }
    void SetHighlighted(bool bOn);

    // The group's completeness lamp (null for the Notes group).
    CLightBar* LightBar() const { return m_pLight; }

    static int CaptionHeight();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool bNext) override;

private:
    void ApplyTextColors();
    CFormGroupField* FirstFocusable() const;
    CFormGroupField* LastFocusable() const;

    int m_nId;
    QString m_strCaption;
    CLightBar* m_pLight = nullptr;  // owned through the widget tree
    bool m_bComplete = false;
    bool m_bHighlighted = false;
    QGridLayout* m_pGrid;
    int m_nRow = 0;
    int m_nColumn = 0;
    std::vector<CFormGroupField*> m_fields;
    std::vector<QLabel*> m_labels;       // parallel to m_fields
    std::vector<QWidget*> m_waveAction;  // children in the wave-action colours
    std::function<int()> m_lastId;
};

}  // namespace kst
