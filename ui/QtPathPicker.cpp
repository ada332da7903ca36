// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtPathPicker.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace glint {

namespace {

// Where the picker opens: the field's file or folder, or the folder it would be in; empty (the
// working folder) when the field names no place.
QString StartingPlace(const std::string& current) {
    const QString path = QString::fromStdString(current);
    if (path.isEmpty()) {
        return {};
    }
    const QFileInfo info(path);
    if (info.exists()) {
        return info.absoluteFilePath();
    }
    return info.absoluteDir().exists() ? path : QString();
}

}  // namespace

std::optional<std::string> QtPathPicker::PickPath(const PathPickRequest& request) {
    const QString title = QString::fromStdString(request.title);
    const QString start = StartingPlace(request.current);
    const QString filter = request.pattern.empty()
                               ? QString()
                               : QStringLiteral("%1 (%2)").arg(
                                     QString::fromStdString(request.filterName),
                                     QString::fromStdString(request.pattern).replace(';', ' '));
    QString chosen;
    switch (request.kind) {
        case PathPickKind::SaveFile:
            // The dialog asks its own question before it replaces a file.
            chosen = QFileDialog::getSaveFileName(&owner, title, start, filter, nullptr,
                                                  QFileDialog::DontConfirmOverwrite);
            break;
        case PathPickKind::OpenFile:
            chosen = QFileDialog::getOpenFileName(&owner, title, start, filter);
            break;
        case PathPickKind::Folder:
            chosen = QFileDialog::getExistingDirectory(&owner, title, start);
            break;
    }
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return QDir::toNativeSeparators(chosen).toStdString();
}

}  // namespace glint
