#pragma once

#include "platform/KZCommandTarget.h"

// Command ids of the document's menu items, toolbar buttons and accelerators, and the string
// ids of its texts. The menus, toolbars, string table and drawing files share these numbers:
// never renumber.
enum KZDocCommandId : int {
    // Tools the document treats apart; every tool id is also a stored figure type id.
    kzToolSelect = 32706,
    kzToolShadeRegion = 32791,
    kzToolAngleMark = 32807,
    kzToolFunctionGraph = 32810,
    kzToolGalleryFigure = 32831,
    kzToolSelectFromGallery = 32837,
    kzToolWebGraphic = 32860, // chooses the rectangle select tool below
    kzToolSelectForWeb = 32903,
    kzToolAngleMarkAtIntersection = 32933,
    kzToolCompass = 32940,
    kzToolFixedRadiusCircle = 32942,
    kzToolFilledFixedRadiusCircle = 32943,
    kzToolFreehand = 33001,
    kzToolLabelledPoint = 33023,
    kzToolAnnotation = 32970, // made by the view's Add Annotation, not chosen as a tool

    kzCmdUndo = 57643,
    kzCmdRedo = 57644,
    kzCmdSelectAll = 57642,
    kzCmdDuplicate = 32863,
    kzCmdDelete = 32707,
    kzCmdGroup = 32712,
    kzCmdUngroup = 32714,
    kzCmdLock = 32952,

    kzCmdBringForward = 32780,
    kzCmdBringToFront = 32778,
    kzCmdSendBackward = 32781,
    kzCmdSendToBack = 32779,

    kzCmdRotate15Clockwise = 32716,
    kzCmdRotate15Anticlockwise = 32718,
    kzCmdRotate1Clockwise = 32719,
    kzCmdRotate1Anticlockwise = 32720,

    kzCmdReflectHorizontal = 32848,
    kzCmdReflectVertical = 32849,
    kzCmdReflectYEqualsX = 32850,
    kzCmdReflectYEqualsMinusX = 32852,

    kzCmdNudgeUp = 32885,
    kzCmdNudgeDown = 32887,
    kzCmdNudgeLeft = 32889,
    kzCmdNudgeRight = 32883,
    kzCmdNudgeUpSmall = 32886,
    kzCmdNudgeDownSmall = 32888,
    kzCmdNudgeLeftSmall = 32890,
    kzCmdNudgeRightSmall = 32884,

    kzCmdLineColour = 32743,
    kzCmdLineStyle = 32953,
    kzCmdLineThickness = 32954,
    kzCmdFillColour = 32759,
    kzCmdFillStyle = 32955,

    kzCmdNoGridOrGad = 32769,
    kzCmdUseGrid = 32774,
    kzCmdUseGad = 32771,
    kzCmdUseUnlimitedGad = 32772,
    kzCmdUseGadLinks = 32979,

    kzCmdFileSave = 57603,
    kzCmdFileSaveAs = 57604,
    kzCmdSnapGrid = 32827,
    kzCmdGraphAxes = 32828,
    kzCmdGraphPreferences = 32986,
    kzCmdGeneralPreferences = 32989,
    kzCmdEquationPreferences = 32987,
    kzCmdStatisticsPreferences = 32985,
    kzCmdScreenAdjust = 33016,
    kzCmdFixOldText = 33017,

    // The clipboard and pictures.
    kzCmdCopy = 57634,
    kzCmdCut = 57635,
    kzCmdPaste = 57637,
    kzCmdRemoveLinks = 33012,
    kzCmdExportToFile = 32859,

    kzCmdSaveToGallery = 32838,

    // Strings of the document's message boxes.
    kzIDS_MUST_RESTART = 14,
    kzIDS_FIX_OLD_TEXT = 15,
    kzIDS_FIX_OLD_TEXT_CAPTION = 16,
};
