#pragma once

#include "algebra/ASRoot.h"

#include <memory>
#include <vector>

// The pool of the algebra's objects. Nothing that refers to an algebra object deletes it:
// the pool owns them all until it is emptied. Each function definition owns its own pool,
// so defining one function never frees the objects another still points into. Copies of
// objects come from ASRoot::Clone, which each object makes in its own pool.
class ASExpressionFactory
{
public:
    ASExpressionFactory() = default;
    ASExpressionFactory(const ASExpressionFactory &) = delete;
    ASExpressionFactory &operator=(const ASExpressionFactory &) = delete;

    // A new empty object of the class, owned by this pool.
    template <class T> T *Create()
    {
        auto object = std::make_unique<T>(*this);
        T *created = object.get();
        m_objects.push_back(std::move(object));
        return created;
    }
    // Deletes every object; any pointer to one of them is then invalid.
    void DeleteAll();

    int count() const { return static_cast<int>(m_objects.size()); }

private:
    std::vector<std::unique_ptr<ASRoot>> m_objects;
};
