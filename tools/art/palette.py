"""The one palette of the app's pictures: cream ground, one coral accent, deep navy ink,
and a pastel tint for each animal group."""

CREAM = "#FFF7EA"
CREAM_DEEP = "#FBE9CF"
WHITE = "#FFFFFF"
CORAL = "#E4603F"  # white Bold button text on it: 3.5 : 1, enough for large text
CORAL_DARK = "#C04A2E"
CORAL_LIGHT = "#F7A68F"
NAVY = "#2B3350"  # text and the fade filter; 12 : 1 on cream
NAVY_SOFT = "#5F6684"  # secondary text, 5.3 : 1 on cream
OUTLINE = "#2F3652"
BLUSH = "#F4928C"
SKY = "#4FA3E0"
SKY_DARK = "#3584C0"
GREEN = "#3FB268"
GREEN_DARK = "#2E9253"

# Pastel tint and a deeper ring tone for each group (1 King, 2 Soldier, 3 Craftsman, 4 Expert).
GROUP_TINTS = {
    1: ("#FCE4A2", "#F4CF73"),
    2: ("#CFEEDA", "#A8DDBB"),
    3: ("#D2E6F7", "#A9CDEE"),
    4: ("#E6DCF6", "#CDBDEC"),
}

# Line weight and light offset in the 200-unit design box every illustration is drawn in.
LINE = 3.4
LIGHT = 5.0
