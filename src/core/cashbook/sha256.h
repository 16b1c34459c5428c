#pragma once

#include <QByteArray>
#include <QByteArrayView>

struct evp_md_ctx_st;

namespace kasszel {

// SHA-256 through the system's crypto library, which uses the processor's SHA instructions
// where it has them: the seals hash every voucher of a register, so the digest's speed shows
// in every closing. One object is reused for many digests.
class Sha256 {
  public:
    static constexpr int kSize = 32;

    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void reset();
    void add(QByteArrayView data);
    // Ends the digest; the view is valid until the next reset.
    QByteArrayView result();

  private:
    evp_md_ctx_st* m_ctx;
    unsigned char m_result[kSize];
};

} // namespace kasszel
