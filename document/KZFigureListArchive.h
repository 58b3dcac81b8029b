#pragma once

#include <vector>

class GADFactory;
class KZArchive;
class KZFigure;
class KZVariableSubstitutions;

// The figure list as drawings and galleries store it, and the checks every reader of one
// makes: a count the bytes left cannot hold, a missing figure, and a figure stored twice in
// the tree of the list and the groups' members are refused with the archive's exception.
namespace KZFigureListArchive {

// COUNT, then each figure as an object.
void Read(KZArchive &ar, std::vector<KZFigure *> &figures);
void CheckFigureTree(const std::vector<KZFigure *> &figures);
// After a failed read: deletes every figure the archive created, none of which has an owner
// yet (the groups do not own their members).
void DeleteReadFigures(KZArchive &ar);
// Registers the figures of a current-format list again through one id map, gives them the
// substitutions, remaps their links and enters them as dependents.
void RegisterFigures(const std::vector<KZFigure *> &figures, GADFactory &factory,
                     KZVariableSubstitutions *substitutions);
// Figures read only as another's reference belong to nobody else: the factory takes them.
void RegisterStrayFigures(KZArchive &ar, GADFactory &factory);

} // namespace KZFigureListArchive
