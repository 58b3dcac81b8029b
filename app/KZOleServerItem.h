#pragma once

#include <QSize>

#include <functional>

class KZArchive;
class KZDC;

// The framework's OLE server item as an embedding container meets it: the container asks it
// for its size and picture, has it store or load its data and passes it verbs. Linux
// desktops have no OLE containers, so the container is whatever drives this interface.
class KZOleServerItem
{
public:
    // OLE's numbers, as containers pass them.
    static constexpr int kAspectContent = 1;
    static constexpr int kVerbPrimary = 0;
    static constexpr int kVerbShow = -1;
    static constexpr int kVerbOpen = -2;
    static constexpr int kVerbHide = -3;

    // What the framework does with a verb: opens the document in the application's window,
    // shows it, or hides it. The shell provides it.
    using VerbAction = std::function<void(int verb)>;

    // An auto-delete item deletes itself when the container releases it.
    explicit KZOleServerItem(bool autoDelete);
    virtual ~KZOleServerItem();
    KZOleServerItem(const KZOleServerItem &) = delete;
    KZOleServerItem &operator=(const KZOleServerItem &) = delete;

    void SetVerbAction(VerbAction action) { m_verbAction = std::move(action); }
    // The container lets go of the item.
    void Release();

    virtual void Serialize(KZArchive &ar) = 0;
    // The size in hundredths of a millimetre; by default no aspect has one (false, size 0).
    virtual bool OnGetExtent(int aspect, QSize &size);
    // Draws the picture and gives its size in the mapping it set.
    virtual bool OnDraw(KZDC &dc, QSize &size) = 0;
    // By default hands the verb to the verb action.
    virtual void OnDoVerb(int verb);

private:
    bool m_autoDelete;
    VerbAction m_verbAction;
};
