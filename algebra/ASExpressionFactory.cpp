/*
 * Destroys the pooled objects, then asks for the vector's memory back.
 */
#include "algebra/ASExpressionFactory.h"

void ASExpressionFactory::DeleteAll()
{
    m_objects.clear();
    m_objects.shrink_to_fit();
}
