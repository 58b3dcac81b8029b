/*
 * Fills the picker through FillFromIdTableUntil, with 0 as last argument.
 */
#include "core/CIDCombo.h"

int CIDCombo::FillFromIdTable(const KZIdItem *table, int selectId)
{
    return FillFromIdTableUntil(table, selectId, 0);
}
