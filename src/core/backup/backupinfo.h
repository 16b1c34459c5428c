#pragma once

#include <QString>
#include <QStringList>

namespace kasszel {

// The information file (".gri") beside every backup: a small INI text saying what program
// wrote the backup, from which database, when, and (for a system backup) which company files
// belong to it. The restore reads it before it touches anything.
struct BackupInfo {
    QString programType;         // "Program típus": "K2"
    QString programName;         // "Program neve"
    QString programVersion;      // "Program verzió"
    bool systemDatabase = false; // "Rendszeradatbázis" "1"
    QString companyName;         // "Mentett cég neve" (company backups)
    QString databaseName;        // "Adatbázis eredeti neve"
    QString date;                // "Mentés dátuma"
    QStringList companyFiles;    // section "Cégek": "Fajl1", "Fajl2", ... (system backups)
    QString engineVersion;       // "SQL Version" / "Master db version"
    QString databaseVersion;     // "SQL Version" / "DB version"
    // Not read by older programs: ties the information file to its backup file.
    QString backupId; // "Mentés azonosító"
    QString checksum; // "Ellenőrző összeg": BLAKE2b-256 of the backup file, hex

    // A new information text for this program, dated now.
    static BackupInfo forThisProgram();
};

inline const QString kProgramType = QStringLiteral("K2");
inline const QString kProgramName = QStringLiteral("KALVERIONT Kasszel");

// The information file of a backup file: "x.grm" -> "x.gri", "x._grm" -> "x._gri".
QString InfoFilePath(const QString& backupFile);

// Writes the file (UTF-8); false when it cannot be written.
bool WriteBackupInfo(const QString& path, const BackupInfo& info);
// Reads the file; false when it cannot be read. A missing key reads as empty.
bool ReadBackupInfo(const QString& path, BackupInfo* info);

// The company files that the system backups (".grs") standing in `folder` name.
QStringList CompanyFilesOfSystemBackups(const QString& folder);
// Those one system backup names; empty when its information cannot be read.
QStringList CompanyFilesOfSystemBackup(const QString& systemBackupFile);

} // namespace kasszel
