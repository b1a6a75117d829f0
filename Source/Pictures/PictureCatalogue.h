/*
 * Declares each picture group's registration function and addAllPictures, which calls them all in
 * a fixed order on one Catalogue. Catalogue::add asserts that a name is not yet registered, so no
 * two groups may register the same name.
 */
#pragma once

#include "PictureLibrary.h"

namespace Pictures
{
// One function per group of pictures; each group lives in its own file of this folder.
void addFramePictures (Catalogue&);
void addKestrelPictures (Catalogue&);
void addIbisPictures (Catalogue&);
void addPipitPictures (Catalogue&);
void addMidgeTwoPictures (Catalogue&);
void addWrenBPictures (Catalogue&);
void addMidgePictures (Catalogue&);
void addOspreyPictures (Catalogue&);
void addHeronPictures (Catalogue&);
void addVelocityCurvePictures (Catalogue&);
void addCurveIcons (Catalogue&);
void addWrenAPictures (Catalogue&);
void addAccountPictures (Catalogue&);

inline void addAllPictures (Catalogue& c)
{
    addFramePictures (c);
    addKestrelPictures (c);
    addIbisPictures (c);
    addPipitPictures (c);
    addMidgeTwoPictures (c);
    addWrenBPictures (c);
    addMidgePictures (c);
    addOspreyPictures (c);
    addHeronPictures (c);
    addVelocityCurvePictures (c);
    addCurveIcons (c);
    addWrenAPictures (c);
    addAccountPictures (c);
}
} // namespace Pictures
