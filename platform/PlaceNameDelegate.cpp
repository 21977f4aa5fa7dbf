/*
 * Draws side-bar rows under the names of known places by matching the URL each row carries against
 * a fixed list, and falls back to the model's own text when none matches.
 */
#include "platform/PlaceNameDelegate.h"

namespace kst {

namespace {
// Where the file dialog's side bar keeps each row's folder.
constexpr int kUrlRole = Qt::UserRole + 1;
}  // namespace

CPlaceNameDelegate::CPlaceNameDelegate(std::vector<Place> places, QObject* parent)
    : QStyledItemDelegate(parent), m_places(std::move(places)) {}

QString CPlaceNameDelegate::NameOf(const QModelIndex& index) const {
    const QUrl url = index.data(kUrlRole).toUrl();
    for (const Place& place : m_places)
        if (place.url == url) return place.name;
    return index.data(Qt::DisplayRole).toString();
}

void CPlaceNameDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // This must follow the base call, which fills the text from the model.
    option->text = NameOf(index);
}

}  // namespace kst
