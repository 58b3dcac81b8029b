#pragma once

#include <memory>
#include <vector>

struct KZSToken;

// Owns every token of one equation, from the parse that made them until the next parse.
class KZSTokenFactory
{
public:
    KZSTokenFactory();
    ~KZSTokenFactory();
    KZSTokenFactory(const KZSTokenFactory &) = delete;
    KZSTokenFactory &operator=(const KZSTokenFactory &) = delete;

    // A new token of the kind with empty texts; never null.
    KZSToken *CreateToken(int kind);
    void DeleteAll();
    int Count() const { return static_cast<int>(m_tokens.size()); }

private:
    std::vector<std::unique_ptr<KZSToken>> m_tokens;
};
