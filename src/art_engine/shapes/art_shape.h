#pragma once

#include "tqv_basics/base_object.h"
#include "tqv_basics/geometry.h"
#include "tqv_basics/pointers.h"

#include <agg_color_rgba.h>
#include <agg_path_storage.h>

class art_object;
class zqp_file;
class zqp_tag;

/// The outline of an object, described within the box of the stencil that holds it: its owner.
class art_shape : public base_object {
public:
    art_shape() = default;
    /// A copy has no owner.
    art_shape(const art_shape&) : art_shape() {}
    art_shape& operator=(const art_shape&) = delete;

    virtual ownership_pointer<art_shape> Clone() const = 0;

    /// The name of the shape's tag.
    virtual tqv_string GetTypeName() const = 0;
    virtual tqv_string GetDisplayName() const = 0;
    virtual tqv_string GetDebugInfo() const = 0;

    /// Appends the outline, flattened for the given enlargement.
    virtual void BuildPath(agg::path_storage& Path, double ApproximationScale) = 0;
    /// Whether the miters of an outline around the shape may reach far.
    virtual bool HasSharpCorners() const { return true; }
    /// A box of the owner's space that the outline encloses wholly; empty when the shape cannot tell.
    virtual rectanglef GetEnclosedBox() const { return {}; }
    /// Fits the outlined object to its stencils after an edit has changed the owner's box.
    virtual void ShapeChanged();

    // Control points: places in the owner's box that the user can drag.

    virtual int GetNumControlPoints() const { return 0; }
    virtual point2df GetControlPoint(int Index) const;
    virtual void SetControlPoint(int Index, point2df Point, bool Constrain);
    virtual agg::rgba GetControlPointColor(int Index) const;
    virtual agg::rgba GetSelectedControlPointColor(int Index) const;
    virtual void GetControlPointToolTip(int Index, tqv_string& Title, tqv_string& Text) const;

    /// A tag of File that is named by GetTypeName and filled by SaveProperties.
    ownership_pointer<zqp_tag> MakeTag(const reference_pointer<zqp_file>& File) const;
    virtual void SaveProperties(const reference_pointer<zqp_tag>&) const {}

    reference_pointer<art_object> GetOwner() const { return Owner; }
    void SetOwner(const reference_pointer<art_object>& NewOwner) { Owner = NewOwner; }
    /// (0, 0) without an owner.
    point2df GetOwnerSize() const;
    /// Every change of the outline calls it.
    void InvalidateOwner() const;

private:
    reference_pointer<art_object> Owner;
};
