#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace kasszel {

// The names backups get, so users find their files where they expect them. NAME is the
// company's name cut to 50 characters and made safe as a file name; DATE the day's digits.

// "mentés_kv_kasszel_" + NAME + ".grm": proposed for one company's manual backup; NAME without
// the points and blanks it may end in, so that no name has two points before its extension.
QString ManualBackupFileName(const QString& companyName);
// Proposed for the whole system's manual backup.
inline const QString kSystemBackupFileName = QStringLiteral("KALVERIONT Kasszel rendszerállomány mentés.grs");
// The file dialogs' filter of system backups, for saving and for restoring.
inline const QString kSystemBackupFilter = QStringLiteral("Összes rendszermentés fájl (*.grs)");
// "mentés_kv_kasszel_" + NAME + "_" + DATE + ".grm": each company of a system backup.
QString SystemCompanyFileName(const QString& companyName, const QDate& day);
// The same name, unless `taken` holds it (any case): then "_2", "_3", … before the extension.
// A second system backup of the day must not replace the files an earlier one names.
QString FreeSystemCompanyFileName(const QString& companyName, const QDate& day, const QStringList& taken);
// "automata_mentés_kv_kasszel_" + NAME + "_" + DATE + ".grm".
QString AutomaticBackupFileName(const QString& companyName, const QDate& day);

} // namespace kasszel
