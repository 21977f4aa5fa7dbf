/*
 * Builds the About box as one vertical stack: a large bold edition line, a version and date grid,
 * four wrapped legal texts and an OK button. The constructor does all the work, and the texts pass
 * through one helper that sets their name, control id and wrapping. Name, version and date come
 * from the class constants, so a release changes them only in the header.
 */
#include "app/ui/AboutDlg.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/ui/DialogControls.h"

namespace kst {
namespace {

// Each text under its name and the control id the box has always used.
QLabel* Text(QWidget* parent, const QString& name, int nId, const QString& text,
             bool bWrap = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    SetControlId(*label, nId);
    // A QLabel left to detect the format itself could read a text with tags as rich text; this
    // shows every character as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(bWrap);
    return label;
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutDlg");
    // A QString, because two plain C strings cannot be joined with +.
    const QString product = kProductName;
    setWindowTitle("About " + product);
    auto* layout = new QVBoxLayout(this);

    QLabel* edition = Text(this, "Edition", 1534, product + " Edition");
    QFont big = edition->font();
    // Relative to the label's own font, so a 10-point default gives 15 points.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    edition->setFont(big);
    layout->addWidget(edition);

    // Created without a parent; addLayout below hands it to the outer layout.
    auto* grid = new QGridLayout;
    grid->addWidget(Text(this, "VersionLabel", 1291, "Version"), 0, 0);
    grid->addWidget(Text(this, "Version", 1322, kVersion), 0, 1);
    // Row 1 has no label in column 0, so the date stands directly under the version number.
    grid->addWidget(Text(this, "Date", 1533, kDate), 1, 1);
    layout->addLayout(grid);

    layout->addWidget(Text(this, "Contributors", 1536,
                           "Engine simulation, interface and data by the Kestrune developers.",
                           true));
    layout->addWidget(
        Text(this, "Rights", 1537,
             "Copyright (C) the Kestrune developers. This program is free software: you can "
             "redistribute it and/or modify it under the terms of the GNU General Public "
             "License, version 3 or (at your option) any later version.",
             true));
    layout->addWidget(
        Text(this, "Disclaimer", 1538,
             "This program predicts engine behaviour from a model. It is distributed in the hope "
             "that it will be useful, but WITHOUT ANY WARRANTY; without even the implied warranty "
             "of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. Verify any result on a real "
             "dynamometer before you rely on it.",
             true));
    layout->addWidget(Text(
        this, "Duplication", 1535,
        "Copies must keep this notice and the licence text that comes with the program.", true));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // accept() closes the box with the Accepted result.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Wrapped labels can shrink to a narrow column; 420 pixels keeps the legal texts readable.
    setMinimumWidth(420);
}

}  // namespace kst
