#pragma once
// Names the folders of a file dialog's side bar by what they hold ("My
// Engine Files", "Example Engines") in place of the folders' own names,
// which can be alike ("Engine Files" shipped and the user's) and long
// enough to be cut. The side bar's model refreshes its names from the file
// system whenever a folder changes, so the names are given at drawing time.

#include <QString>
#include <QStyledItemDelegate>
#include <QUrl>
#include <vector>

namespace kst {

class CPlaceNameDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Place {
        QUrl url;
        QString name;
    };
    CPlaceNameDelegate(std::vector<Place> places, QObject* parent);

    // The name drawn for a row of the side bar: the place's own name, or
    // the model's for a folder that is not one of the places.
    QString NameOf(const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    std::vector<Place> m_places;
};

}  // namespace kst
