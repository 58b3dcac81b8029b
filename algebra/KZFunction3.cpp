/*
 * Holds the state changes that replace a function's stored definition, with the text and messages
 * shown for it. Clearing, copying and loading each drop the record of what the programs were
 * compiled from, so that DefineWhenChanged cannot take old programs for current ones. Messages
 * wait in a queue until the caller has them shown.
 */
#include "algebra/KZFunction3.h"

#include "core/KZShellHelpers.h"
#include "platform/KZArchive.h"
#include "platform/KZMessageBox.h"

#include <algorithm>

KZ_IMPLEMENT_SERIAL(KZFunction3, KZObject, 0)

KZFunction3::KZFunction3()
{
    Reset(nullptr);
}

KZFunction3::KZFunction3(KZFunctionPlane *plane)
{
    Reset(plane);
}

void KZFunction3::Reset(KZFunctionPlane *plane)
{
    m_definedFrom.reset();
    data.plane = plane;
    data.index = -1;
    data.programs[KZFP_MAIN].Clear();
    data.programs[KZFP_SECOND].Clear();
    data.options.SetupOptions(0);
    data.SetCurrentProgram(KZFP_MAIN);
    data.definitionText.clear();
    data.domainText.clear();
    data.familyDrawn = false;
    data.showFirstDerivative = false;
    data.showSecondDerivative = false;
    data.spareFlag = 0;
    data.valid = false;
    data.usesConstants = false;
    data.usesA = false;
    data.usesB = false;
    data.usesC = false;
    data.usesD = false;
    data.usesM = false;
    sampleStep = 0.0001;
    data.relation = AS_EQUAL;
}

void KZFunction3::CopyFrom(const KZFunction3 &other)
{
    data.CopyFrom(other.data);
    bits.CopyFrom(other.bits);
    m_definedFrom.reset();
}

void KZFunction3::Serialize(KZArchive &ar)
{
    data.Serialize(ar);
    // Saving leaves the definition as it was, so its compiled programs still match.
    if (ar.IsLoading())
        m_definedFrom.reset();
}

QString KZFunction3::GetEquationText(const QString &plusText, const QString &minusText,
                                     bool branchSignWanted, bool replaceSign) const
{
    QString text = data.definitionText;
    if (!branchSignWanted || !hasSecondBranch)
        return text;
    // With the second branch hit, "y=+-x" becomes "y=-x" when replacing, else keeps "+-" and gains
    // minusText at its end.
    const QString plusMinus = QStringLiteral("+-");
    if (replaceSign)
        text.replace(plusMinus, hitSecondBranch ? QStringLiteral("-") : QStringLiteral("+"));
    else if (text.contains(plusMinus))
        text += hitSecondBranch ? minusText : plusText;
    return text;
}

void KZFunction3::RecordMessage(int textId, int captionId)
{
    const KZFunctionMessage message{textId, captionId};
    // Text and caption are compared together, so one text under two captions is kept twice.
    if (std::find(m_pendingMessages.begin(), m_pendingMessages.end(), message) ==
        m_pendingMessages.end())
        m_pendingMessages.push_back(message);
}

void KZFunction3::ShowPendingMessages()
{
    // The queue is emptied before the first box opens, so a message recorded meanwhile waits for
    // the next call and cannot disturb this loop.
    const std::vector<KZFunctionMessage> messages = std::move(m_pendingMessages);
    m_pendingMessages.clear();
    for (const KZFunctionMessage &message : messages)
        MessageBoxFromIds(message.textId, message.captionId, kzMB_OK);
}
