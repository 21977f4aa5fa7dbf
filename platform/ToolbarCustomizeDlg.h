#pragma once
// "Customize..." of a toolbar: its buttons in their order, each shown or
// hidden, moved up and down, separators put in and taken out, or everything
// back as the program first laid it out.

#include <QDialog>
#include <optional>
#include <vector>

class QListWidget;

namespace kst {

class CCommandTable;

struct ToolbarLayout {
    std::vector<int> order;   // command ids, 0 a separator
    std::vector<int> hidden;  // ids of order not shown
    bool operator==(const ToolbarLayout&) const = default;
};

class CToolbarCustomizeDlg : public QDialog {
    Q_OBJECT
public:
    CToolbarCustomizeDlg(const CCommandTable& commands, const ToolbarLayout& current,
                         ToolbarLayout defaults, QWidget* parent = nullptr);

    // Shows the dialog; the layout chosen, or nothing when cancelled.
    static std::optional<ToolbarLayout> Run(const CCommandTable& commands,
                                            const ToolbarLayout& current,
                                            const ToolbarLayout& defaults, QWidget* parent);

    ToolbarLayout Result() const;
    QListWidget* Buttons() const { return m_pList; }

    void MoveCurrent(int step);
    void AddSeparator();
    void RemoveSeparator();
    void Reset();

private:
    void Fill(const ToolbarLayout& layout);

    const CCommandTable& m_commands;
    ToolbarLayout m_defaults;
    QListWidget* m_pList;
};

}  // namespace kst
