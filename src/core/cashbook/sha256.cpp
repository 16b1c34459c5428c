/*
 * Wraps the crypto library's SHA-256 in one reusable object. The constructor allocates a digest
 * context and starts a digest. add feeds it bytes, result ends it into the object's own buffer,
 * and reset starts the next digest. Every failure the library reports is thrown as an exception.
 */
#include "sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace kasszel {

namespace {
// Fetched once: looking the algorithm up is dearer than hashing a voucher.
const EVP_MD* sha256()
{
    // A function-local static, so the fetch runs on the first call only. A failed fetch stays
    // null, and every later call throws again.
    static EVP_MD* md = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    if (!md) {
        throw std::runtime_error("SHA-256 is not available in the crypto library");
    }
    return md;
}
} // namespace

Sha256::Sha256() : m_ctx(EVP_MD_CTX_new())
{
    if (!m_ctx) {
        throw std::bad_alloc();
    }
    reset();
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(m_ctx);
}

void Sha256::reset()
{
    if (EVP_DigestInit_ex2(m_ctx, sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 could not be started");
    }
}

void Sha256::add(QByteArrayView data)
{
    if (EVP_DigestUpdate(m_ctx, data.data(), size_t(data.size())) != 1) {
        throw std::runtime_error("SHA-256 could not take its data");
    }
}

QByteArrayView Sha256::result()
{
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(m_ctx, m_result, &size) != 1 || size != kSize) {
        throw std::runtime_error("SHA-256 could not be ended");
    }
    return QByteArrayView(reinterpret_cast<const char*>(m_result), kSize);
}

} // namespace kasszel
