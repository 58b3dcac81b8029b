#pragma once

#include "document/KZP3View.h"
#include "platform/KZDC.h"

#include <QImage>

#include <memory>

// A context with the view's mapping and the viewport's resolution, for mapping outside
// painting as a client DC is used; what it draws goes nowhere.
class KZP3ViewClientDC
{
public:
    explicit KZP3ViewClientDC(const KZP3View &view);
    KZDC &DC() { return *m_dc; }

private:
    QImage m_image;
    std::unique_ptr<KZDC> m_dc;
};
