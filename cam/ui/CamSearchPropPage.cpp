/*
 * Searches a folder for cam files by name words, text words and up to four spec ranges, and loads
 * the result the user selects into the cam manager. The criteria live in m_search: the range edits
 * are bound to its records, while the text fields reach it through CommitTexts. OnSearchStop runs
 * the walk on the calling thread and lets events through between entries, so the same button can
 * be pressed again to stop it. During the walk m_bSearching keeps result selections from loading a
 * cam, and m_bStop carries the stop request. When the walk ends the controls come back and the
 * dialog is told.
 */
#include "cam/ui/CamSearchPropPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "base/ErrCode.h"
#include "base/MessageSink.h"
#include "base/Paths.h"
#include "cam/ui/CamDlg.h"
#include "controls/ui/DialogControls.h"
#include "controls/ui/EditFloatPt.h"

namespace kst {

namespace {
QString LibraryFolder() { return QString::fromStdString((DataRoot() / "Cam Files").string()); }
QString UserCamFolder() { return QString::fromStdString((UserDataDir() / "Cam Files").string()); }

// True only for OK; any other answer keeps the edits.
bool ConfirmReplaceEdits(const QString& fileName) {
    return AskQuestion("Search for Cam File",
                       "The cam being edited has changes that have not been applied.\n"
                       "Loading " +
                           fileName.toStdString() +
                           " replaces them.\n\n"
                           "Press OK to load the cam file or choose Cancel to keep\n"
                           "the changes.") == IDOK;
}
}  // namespace

CCamSearchPropPage::CCamSearchPropPage(CCamDlg& dialog, QWidget* parent)
    : CCamPage(dialog, QString(), 0, parent) {
    // This page has no help text, but the label must exist because the handlers made by AddEdit
    // write to it.
    m_pHelp->hide();
    m_pName = new QLineEdit(this);
    m_pText = new QLineEdit(this);
    m_pFolder = new QLineEdit(this);
    SetControlId(*m_pName, kNameWords);
    SetControlId(*m_pText, kTextWords);
    SetControlId(*m_pFolder, kFolder);
    for (QLineEdit* e : {m_pName, m_pText, m_pFolder})
        connect(e, &QLineEdit::editingFinished, this, [this] { CommitTexts(); });
    m_pBrowse = new QPushButton("B&rowse...", this);
    SetControlId(*m_pBrowse, kBrowse);
    connect(m_pBrowse, &QPushButton::clicked, this, [this] {
        // The shipped library and the user's own cam folder side by side.
        QFileDialog chooser(this, "Choose directory to search", m_folder);
        chooser.setFileMode(QFileDialog::Directory);
        chooser.setOption(QFileDialog::ShowDirsOnly);
        chooser.setSidebarUrls(
            {QUrl::fromLocalFile(LibraryFolder()), QUrl::fromLocalFile(UserCamFolder())});
        // A cancelled chooser leaves m_folder alone, and the line below then shows the same folder
        // again.
        if (chooser.exec() == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
            m_folder = chooser.selectedFiles().front();
        m_pFolder->setText(m_folder);
    });
    m_pSpec = new QCheckBox("Find the following specs:", this);
    SetControlId(*m_pSpec, kSpecSearch);
    connect(m_pSpec, &QCheckBox::clicked, this, [this](bool bOn) {
        m_search.specSearch = bOn;
        if (bOn) {
            // Turning the spec search on sets up again, with their present kind, only the ranges
            // that fail CheckRange; ranges that pass keep what was entered.
            for (int i = 0; i < 4; ++i) {
                if (m_search.CheckRange(i) != 0)
                    m_search.SetRangeKind(i, m_search.ranges[static_cast<std::size_t>(i)].kind,
                                          m_dlg.Manager().SeatCopy(), m_dlg.Manager().FiftyCopy());
            }
        }
        for (int i = 0; i < 4; ++i) RefreshRange(i, true);
    });

    auto* ranges = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto* combo = new QComboBox(this);
        SetControlId(*combo, kCombos[i]);
        // The kind is stored as item data, which is how RefreshRange finds the entry and how the
        // activated handler reads the choice.
        for (int k = 0; k < CamSearchRange::kKinds; ++k)
            combo->addItem(CamSearchRange::KindName(k), k);
        m_combos[static_cast<std::size_t>(i)] = combo;
        ranges->addWidget(combo, i, 0);
        auto* grid = new QGridLayout;
        // "From" is added before "To" in each row, so row i owns m_edits[2 * i] and m_edits[2 * i
        // + 1]: row 2 has 4 and 5. RefreshRange and EnableControls count on this order. The
        // changed callbacks are empty because the edit's record is already the search's own.
        AddEdit(
            *grid, 0, 1830 + i, "From", kFromEdits[i],
            [this, i]() -> CFloatPtSpec& {
                return m_search.ranges[static_cast<std::size_t>(i)].from;
            },
            [](bool, float) {});
        AddEdit(
            *grid, 1, 1834 + i, "To", kToEdits[i],
            [this, i]() -> CFloatPtSpec& {
                return m_search.ranges[static_cast<std::size_t>(i)].to;
            },
            [](bool, float) {});
        auto* row = new QHBoxLayout;
        row->addLayout(grid);
        ranges->addLayout(row, i, 1);
        // activated comes only from the user, so setCurrentIndex in RefreshRange does not set the
        // range up again. The combo already shows the choice, hence the false below.
        connect(combo, &QComboBox::activated, this, [this, i](int nIndex) {
            m_search.SetRangeKind(i,
                                  m_combos[static_cast<std::size_t>(i)]->itemData(nIndex).toInt(),
                                  m_dlg.Manager().SeatCopy(), m_dlg.Manager().FiftyCopy());
            RefreshRange(i, false);
        });
    }

    m_pResults = new QTreeWidget(this);
    SetControlId(*m_pResults, kResults);
    m_pResults->setColumnCount(2);
    m_pResults->setHeaderLabels({"Name", "In Folder"});
    m_pResults->setRootIsDecorated(false);
    m_pResults->setUniformRowHeights(true);
    m_pResults->header()->setSectionResizeMode(QHeaderView::Stretch);
    connect(m_pResults, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem* previous) {
                // There is nothing to load without a current item, and while a walk runs the
                // working cam must not be replaced.
                if (item == nullptr || m_bSearching) return;
                // A result replaces the working cam: edits not yet applied
                // go only with the user's leave.
                if (m_dlg.Manager().AnyModified() && !ConfirmReplaceEdits(item->text(0))) {
                    // Without the blocker, going back to the previous row would enter this handler
                    // again and could ask the same question twice.
                    const QSignalBlocker block(m_pResults);
                    m_pResults->setCurrentItem(previous);
                    return;
                }
                // The path is put together from the row's two columns, folder and then name, so
                // their texts must stay exactly as onFile wrote them.
                m_dlg.OpenCamFile(std::filesystem::path(item->text(1).toStdString()) /
                                  item->text(0).toStdString());
                // This page is left out of the refresh, as loading a cam changes none of its
                // criteria.
                m_dlg.UpdateControls(this);
            });
    m_pSearched = new QLabel("0", this);
    m_pMatches = new QLabel("0", this);
    SetControlId(*m_pSearched, kSearched);
    SetControlId(*m_pMatches, kMatches);
    m_pSearchStop = new QPushButton("Search", this);
    SetControlId(*m_pSearchStop, kSearchStop);
    m_pSearchStop->setAutoDefault(false);
    connect(m_pSearchStop, &QPushButton::clicked, this, [this] { OnSearchStop(); });
    m_pRevert = new QPushButton("Revert", this);
    SetControlId(*m_pRevert, kRevert);
    m_pRevert->setAutoDefault(false);

    auto* words = new QGridLayout;
    words->addWidget(new QLabel("All or parts of the file name:", this), 0, 0);
    words->addWidget(m_pName, 0, 1, 1, 2);
    words->addWidget(new QLabel("A word or phrase in the file:", this), 1, 0);
    words->addWidget(m_pText, 1, 1, 1, 2);
    words->addWidget(new QLabel("Look in:", this), 2, 0);
    words->addWidget(m_pFolder, 2, 1);
    words->addWidget(m_pBrowse, 2, 2);
    auto* counts = new QHBoxLayout;
    counts->addWidget(new QLabel("Files searched:", this));
    counts->addWidget(m_pSearched);
    counts->addWidget(new QLabel("Matches found:", this));
    counts->addWidget(m_pMatches);
    counts->addStretch();
    counts->addWidget(m_pSearchStop);
    counts->addWidget(m_pRevert);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(words);
    layout->addWidget(m_pSpec);
    layout->addLayout(ranges);
    layout->addWidget(m_pResults, 1);
    layout->addLayout(counts);

    // A quit request during a search ends the walk.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            [this] { m_bStop = true; });
    // Needs all the controls, since it ends in RefreshPage. The rows then start with kinds 1 to 4,
    // which takes a second RefreshPage to show.
    ResetSearch();
    for (int i = 0; i < 4; ++i)
        m_search.SetRangeKind(i, i + 1, m_dlg.Manager().SeatCopy(), m_dlg.Manager().FiftyCopy());
    RefreshPage();
}

// Puts the criteria, folder, counts and flags back to their starting state and empties the
// results. The folder returns to the shipped library, not to the last one used.
void CCamSearchPropPage::ResetSearch() {
    m_search.Reset();
    m_folder = LibraryFolder();
    m_bSearching = false;
    m_bStop = false;
    m_nSearched = 0;
    m_nMatches = 0;
    m_pResults->clear();
    RefreshPage();
}

// Both the member and the field are set, because CommitTexts reads the folder from the field and
// would otherwise bring the old one back.
void CCamSearchPropPage::SetFolder(const QString& folder) {
    m_folder = folder;
    m_pFolder->setText(folder);
}

// Surrounding blanks are dropped, so a field holding only spaces counts as empty.
void CCamSearchPropPage::CommitTexts() {
    m_search.nameWords = m_pName->text().trimmed().toStdString();
    m_search.textWords = m_pText->text().trimmed().toStdString();
    m_folder = m_pFolder->text().trimmed();
}

void CCamSearchPropPage::ShowCounts() {
    m_pSearched->setText(QString::number(m_nSearched));
    m_pMatches->setText(QString::number(m_nMatches));
}

// Shows one range row and binds its two edits again: row 3 uses m_edits 6 and 7. The edits are
// usable only with the spec search on, the page enabled and a kind other than 0; the combo needs
// only the spec search, so a row of kind 0 can be given another kind.
void CCamSearchPropPage::RefreshRange(int nRow, bool bSelectCombo) {
    const CamSearchRange& r = m_search.ranges[static_cast<std::size_t>(nRow)];
    QComboBox* combo = m_combos[static_cast<std::size_t>(nRow)];
    if (bSelectCombo) combo->setCurrentIndex(combo->findData(r.kind));
    const bool bOn = m_search.specSearch && isEnabled();
    combo->setEnabled(m_search.specSearch);
    for (int k = 0; k < 2; ++k) {
        Edit& e = m_edits[static_cast<std::size_t>(nRow * 2 + k)];
        e.edit->Bind(&e.record());
        e.edit->ShowSpecValue();
        e.edit->setEnabled(bOn && r.kind != 0);
        e.label->setEnabled(bOn && r.kind != 0);
    }
}

// Replaces the base version without calling it, as RefreshRange binds the edits. The text fields
// are filled from the stored values, so text not yet committed is lost. Neither setText nor
// setChecked sets off the handlers connected above.
void CCamSearchPropPage::RefreshPage() {
    ShowCounts();
    m_pSearchStop->setText(m_bSearching ? "Stop" : "Search");
    m_pName->setText(QString::fromStdString(m_search.nameWords));
    m_pText->setText(QString::fromStdString(m_search.textWords));
    m_pFolder->setText(m_folder);
    m_pSpec->setChecked(m_search.specSearch);
    for (int i = 0; i < 4; ++i) RefreshRange(i, true);
}

// The Search/Stop button is left out on purpose: it must stay usable to end a running walk.
// Enabling does not switch on every row, since the spec search and each row's kind still decide.
void CCamSearchPropPage::EnableControls(bool bEnable) {
    for (QWidget* w : std::initializer_list<QWidget*>{m_pName, m_pText, m_pFolder, m_pBrowse,
                                                      m_pSpec, m_pRevert, m_pResults})
        w->setEnabled(bEnable);
    const bool bRows = bEnable && m_search.specSearch;
    for (int i = 0; i < 4; ++i) {
        m_combos[static_cast<std::size_t>(i)]->setEnabled(bRows);
        for (int k = 0; k < 2; ++k) {
            Edit& e = m_edits[static_cast<std::size_t>(i * 2 + k)];
            const bool bOn = bRows && m_search.ranges[static_cast<std::size_t>(i)].kind != 0;
            e.edit->setEnabled(bOn);
            e.label->setEnabled(bOn);
        }
    }
}

void CCamSearchPropPage::OnSearchStop() {
    // A click during the walk arrives here through processEvents, inside the first call. It only
    // leaves the request; the walk reads it when control returns to it.
    if (m_bSearching) {
        m_bStop = true;
        return;
    }
    // The check below and the walk use the stored values, so the fields are read first.
    CommitTexts();
    // A code other than 0 is a message number. The earlier results and counts are still in place,
    // as they are cleared only after this check.
    if (const std::uint16_t nCode = m_search.CheckSearch(m_folder.toStdString()); nCode != 0) {
        ShowErrorMessage(ErrorMsg::FromNumber(nCode));
        return;
    }
    // Set before events can run again, so that a second click means stop and not another search.
    m_bSearching = true;
    m_bStop = false;
    m_pSearchStop->setText("Stop");
    m_pResults->clear();
    m_nSearched = 0;
    m_nMatches = 0;
    ShowCounts();
    m_dlg.SetControlsEnabled(false);

    // Waiting events are let through before every entry; the counts and the
    // rows found are shown every 50 ms, since painting them for every file
    // would cost more than the search.
    QElapsedTimer shown;
    shown.start();
    QList<QTreeWidgetItem*> found;
    // The tree takes ownership of the rows it is given, so the list is emptied without deleting
    // them. Restarting the timer begins the next 50 ms.
    const auto flush = [&] {
        if (!found.isEmpty()) m_pResults->addTopLevelItems(found);
        found.clear();
        ShowCounts();
        shown.restart();
    };
    CCamSearch::Walker walker;
    walker.between = [&] {
        if (shown.elapsed() >= 50) flush();
        // Events run before the flag is read, so a click on Stop handled here ends the walk at
        // this entry and not the next.
        QCoreApplication::processEvents();
        return m_bStop;
    };
    // Every file reported counts as searched, but only a match gets a row, which waits in the list
    // until the next flush.
    walker.onFile = [&](const std::filesystem::path& path, bool bMatched) {
        ++m_nSearched;
        if (bMatched) {
            ++m_nMatches;
            auto* item = new QTreeWidgetItem;
            item->setText(0, QString::fromStdString(path.filename().string()));
            item->setText(1, QString::fromStdString(path.parent_path().string()));
            found.push_back(item);
        }
    };
    // Returns nothing, so a folder error is shown but cannot ask the walk to stop.
    walker.onFolderError = [](const std::filesystem::path&, const std::error_code& ec) {
        ShowSystemErrorMessage(static_cast<std::uint32_t>(ec.value()));
    };
    // The walker gets the user's answer: true for OK, false otherwise.
    walker.onUnreadable = [](const std::filesystem::path& path) {
        return ShowErrorMessage(108, true, path.string().c_str()) == IDOK;
    };
    m_search.Walk(std::filesystem::path(m_folder.toStdString()), walker);
    // Shows what came in since the last timed flush. A walk that takes 30 ms shows all its rows
    // here.
    flush();

    // The flags are cleared before the dialog is called, because SearchEnded may carry out a close
    // or import that was waiting for the walk to end. That call therefore comes last, with the
    // controls enabled again.
    m_bSearching = false;
    m_bStop = false;
    m_pSearchStop->setText("Search");
    m_dlg.SetControlsEnabled(true);
    m_dlg.SearchEnded();
}

}  // namespace kst
