#pragma once

#include "art_engine/text/art_text_object.h"

// A panel's content is one text: its labels are characters, and its controls stand among them.

/// The room between a panel's edge and its rows.
constexpr double PanelMargin = 5;
/// The height of a slider or a text box.
constexpr double ControlHeight = 18;
constexpr point2df IconButtonSize = {25, 25};

/// Seconds until a tool tip is shown; the colour controls wait longer.
constexpr double PanelToolTipDelay = 1.0;
constexpr double ColorToolTipDelay = 1.5;

/// The object's right edge follows its parent's, and its height follows its children.
void FitHeightToContent(art_object& Object);
/// Puts the row's top left corner at (X, Y) and fits its height to its content.
void SetupPanelRow(art_object& Row, double X, double Y);
/// The panel's text, set up to hold rows from Top down.
art_text_object& SetupPanelText(art_object& Panel, double Top);

ownership_pointer<art_paragraph> MakeTextLabel(const tqv_string& Text);
/// Appends a label in the type of the panels' labels; its text holds the line ends that it needs.
void AppendLabel(art_text_object& Rows, const tqv_string& Text);
/// Starts a row that may follow others: on a line of its own, its controls under its label.
void StartSharedRow(art_text_object& Rows, const tqv_string& Label);

template <class control, class... arguments>
void AppendControl(art_text_object& Rows, arguments&&... Arguments) {
    Rows.AppendInlineObject(MakeOwned<control>(std::forward<arguments>(Arguments)...));
}

/// Shows a control's tool tip to the left of its panel.
void ShowPanelToolTip(art_object& Control, const tqv_string& Prefix, const tqv_string& Title,
                      const tqv_string& Body, double Delay = PanelToolTipDelay);
