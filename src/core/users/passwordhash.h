#pragma once

#include <QString>

// Account passwords are kept as Argon2id hashes (libsodium's string format, which carries its
// own salt and cost). Rows written by older versions still hold the password as typed; such a
// row is recognised here and replaced by a hash at its owner's next successful login.
namespace kasszel {

// A new hash of the password, about 100 characters. Throws std::runtime_error when libsodium
// cannot work (out of memory).
QString HashPassword(const QString& password);

// True when `stored` is a hash made by HashPassword (or by a later cost setting).
bool IsPasswordHash(const QString& stored);

// Does the typed password match the stored value? Hashes are verified; a plain value left by
// an older version is compared exactly, in a time that does not tell how much of it matched.
// Letter case and blanks always count.
bool VerifyPassword(const QString& stored, const QString& typed);

// Spends the time of one hash verification on nothing: a login name that does not exist
// answers as slowly as a wrong password, so names cannot be told by the clock.
void VerifyAgainstDummyHash(const QString& typed);
// The stored hash that VerifyAgainstDummyHash verifies: of the same cost as a current hash, so
// the one verification takes as long as a real one. Nothing is hashed for it.
const QString& DummyPasswordHash();

// True when the stored value should be written again: a plain password, or a hash made with
// a lower cost than the current one.
bool PasswordNeedsRehash(const QString& stored);

} // namespace kasszel
