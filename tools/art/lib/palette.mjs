// The game's colours; docs/art.md lists the same values for the screens.
export const palette = {
  backgroundTop: "#7B5CFF",
  backgroundBottom: "#4F8DFF",
  playTop: "#2EC5C9",
  playBottom: "#3D6BFF",
  rewardTop: "#FF6FA8",
  rewardBottom: "#FFB04F",
  primary: "#FF9F1C",
  primaryDark: "#D97706",
  secondary: "#3D7BFF",
  secondaryDark: "#2A56C6",
  accent: "#FFD23F",
  accentDark: "#E0A800",
  right: "#2ECC71",
  rightDark: "#1E9E57",
  wrong: "#FF4D5E",
  wrongDark: "#C9303F",
  textLight: "#FFFFFF",
  textDark: "#2B2250",
  textMuted: "#7A7394",
  panel: "#FFFFFF",
  panelAlt: "#F3F0FF",
  disabled: "#B9B4CC",
};

// Three shades for the emoji key-cap buttons: edge, face, highlight.
export const keycap = {
  green: { edge: "#1E9E57", face: "#2ECC71", light: "#A8F0C6" },
  blue: { edge: "#2A56C6", face: "#3D7BFF", light: "#B5CCFF" },
  orange: { edge: "#D97706", face: "#FF9F1C", light: "#FFD9A3" },
  pink: { edge: "#C2185B", face: "#FF4F8B", light: "#FFC2D6" },
  grey: { edge: "#6E6A80", face: "#9C98AE", light: "#D9D6E3" },
};
