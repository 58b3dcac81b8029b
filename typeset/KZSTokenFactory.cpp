/*
 * Holds tokens by unique pointer, so their addresses stay valid while the vector grows; DeleteAll
 * leaves any row still listing them with dangling pointers.
 */
#include "typeset/KZSTokenFactory.h"

#include "typeset/KZSToken.h"

KZSTokenFactory::KZSTokenFactory() = default;

KZSTokenFactory::~KZSTokenFactory()
{
    DeleteAll();
}

KZSToken *KZSTokenFactory::CreateToken(int kind)
{
    // Not make_unique, which cannot reach the token's private constructor.
    m_tokens.push_back(std::unique_ptr<KZSToken>(new KZSToken(kind)));
    return m_tokens.back().get();
}

void KZSTokenFactory::DeleteAll()
{
    m_tokens.clear();
    m_tokens.shrink_to_fit();
}
