#pragma once
// "Enter a Custom Cam Description": the description of a custom camshaft
// type and whether the cam data already entered stay.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;

namespace kst {

class CCamTypeDlg : public QDialog {
    Q_OBJECT
public:
    enum { kDescription = 1327, kKeepData = 2860, kOk = 1, kCancel = 2 };
    // The description is kept to 72 characters, as the cam manager's cam
    // name is: the files read a type name line of at most 79.
    static constexpr int kMaxLength = 72;

    CCamTypeDlg(const QString& description, int& nKeepData, QWidget* parent = nullptr);
    const QString& Description() const { return m_description; }

public slots:
    void accept() override;

private:
    QString m_description;
    int& m_nKeepData;
    QLineEdit* m_pEdit = nullptr;
    QCheckBox* m_pKeep = nullptr;
};

}  // namespace kst
