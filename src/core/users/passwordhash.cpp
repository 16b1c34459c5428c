#include "passwordhash.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>

namespace kasszel {

namespace {

void ensureSodium()
{
    // sodium_init is safe to call again; the static runs it once per process.
    static const int ready = sodium_init();
    if (ready < 0) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

const QString kPrefix = QStringLiteral(crypto_pwhash_argon2id_STRPREFIX);

} // namespace

QString HashPassword(const QString& password)
{
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("password hashing failed");
    }
    return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString& stored)
{
    return stored.startsWith(kPrefix);
}

bool VerifyPassword(const QString& stored, const QString& typed)
{
    if (!IsPasswordHash(stored)) {
        // Digests of equal length compared in constant time: neither the length nor the first
        // differing character of the stored password shows in the time taken.
        ensureSodium();
        const QByteArray a = stored.toUtf8();
        const QByteArray b = typed.toUtf8();
        unsigned char da[crypto_generichash_BYTES];
        unsigned char db[crypto_generichash_BYTES];
        crypto_generichash(da, sizeof da, reinterpret_cast<const unsigned char*>(a.constData()),
                           static_cast<unsigned long long>(a.size()), nullptr, 0);
        crypto_generichash(db, sizeof db, reinterpret_cast<const unsigned char*>(b.constData()),
                           static_cast<unsigned long long>(b.size()), nullptr, 0);
        return sodium_memcmp(da, db, sizeof da) == 0;
    }
    ensureSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

const QString& DummyPasswordHash()
{
    // Made once, with the cost HashPassword uses, from random bytes that were thrown away. Made at
    // run time instead, it would cost a second hash on the first unknown name of every process
    // (and the tool is one process per call), which the clock would tell.
    static const QString dummy = QStringLiteral(
        "$argon2id$v=19$m=65536,t=2,p=1$BvRzmzeUaP1LRPJP9XRHDg$fc8q0AtasWEKcevgOy4/IGEAOfrdI42QuumPQsbtkBA");
    return dummy;
}

void VerifyAgainstDummyHash(const QString& typed)
{
    (void)VerifyPassword(DummyPasswordHash(), typed);
}

bool PasswordNeedsRehash(const QString& stored)
{
    if (!IsPasswordHash(stored)) {
        return true;
    }
    ensureSodium();
    const QByteArray hash = stored.toLatin1();
    return crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
}

} // namespace kasszel
