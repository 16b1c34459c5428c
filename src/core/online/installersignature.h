#pragma once

#include <QByteArray>
#include <QString>

namespace kasszel {

enum class SignatureCheck { Valid, Missing, Invalid, NoKey };

// Checks the vendor's detached Ed25519 signature (64 bytes, raw or as base64 text) of a
// downloaded file against the vendor's public key (32 bytes as base64). An empty signature
// is Missing; a key that cannot be read is NoKey and nothing passes.
SignatureCheck CheckInstallerSignature(const QString& filePath, const QByteArray& signature,
                                       const QString& publicKeyBase64);

} // namespace kasszel
