/*
 * Checks a downloaded file's detached Ed25519 signature with libsodium. A readable public key is
 * required first, then a non-empty signature, which may be 64 raw bytes or base64 text. Only after
 * both does the file get opened: it is memory-mapped when possible, read whole otherwise, and
 * verified in one call.
 */
#include "installersignature.h"

#include <QFile>
#include <sodium.h>

namespace kasszel {

namespace {
QByteArray decodedSignature(const QByteArray& signature)
{
    // A raw signature is exactly 64 bytes, while its base64 text is 88 characters, so the two
    // forms cannot be mistaken. Text that fails to decode gives an empty array, which the caller's
    // size check turns into Invalid.
    if (signature.size() == crypto_sign_BYTES) {
        return signature;
    }
    const auto decoded =
        QByteArray::fromBase64Encoding(signature.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}
} // namespace

SignatureCheck CheckInstallerSignature(const QString& filePath, const QByteArray& signature,
                                       const QString& publicKeyBase64)
{
    // A library that fails to start and a key that cannot be read both end as NoKey, so no file
    // passes without a working key.
    if (sodium_init() < 0) {
        return SignatureCheck::NoKey;
    }
    const auto key = QByteArray::fromBase64Encoding(publicKeyBase64.trimmed().toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    if (!key || key.decoded.size() != crypto_sign_PUBLICKEYBYTES) {
        return SignatureCheck::NoKey;
    }
    if (signature.trimmed().isEmpty()) {
        return SignatureCheck::Missing;
    }
    const QByteArray sig = decodedSignature(signature);
    QFile file(filePath);
    if (sig.size() != crypto_sign_BYTES || !file.open(QIODevice::ReadOnly)) {
        return SignatureCheck::Invalid;
    }
    // Mapped rather than read: an installer may be large.
    const qint64 size = file.size();
    QByteArray whole;
    // An empty file maps to nothing. If mapping a non-empty file fails, the file is read whole
    // instead.
    const uchar* data = size > 0 ? file.map(0, size) : nullptr;
    if (size > 0 && !data) {
        whole = file.readAll();
        data = reinterpret_cast<const uchar*>(whole.constData());
    }
    // Verification is always given a pointer, even for a zero-length message.
    static const uchar empty = 0;
    const int verdict =
        crypto_sign_verify_detached(reinterpret_cast<const uchar*>(sig.constData()), data ? data : &empty,
                                    quint64(size), reinterpret_cast<const uchar*>(key.decoded.constData()));
    return verdict == 0 ? SignatureCheck::Valid : SignatureCheck::Invalid;
}

} // namespace kasszel
