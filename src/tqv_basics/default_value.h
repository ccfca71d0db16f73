#pragma once

/// The rasteriser's colours, whose default constructor sets nothing.
template <class T>
concept uninitialised_color = requires {
    T::no_color();
};

/// What an unused slot of a container holds: zero, empty or transparent.
template <class T>
T DefaultValue() {
    if constexpr (uninitialised_color<T>)
        return T::no_color();
    else
        return T();
}
