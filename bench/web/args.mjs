// The command line of the web benches: a site folder (the built site by default) and
// `--name value` options.
import path from "node:path";

export function commandLine(argv, root) {
  const args = argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 ? args[at + 1] : fallback;
  };
  const site = path.resolve(args.find((a, i) => !a.startsWith("--") && !(i > 0 && args[i - 1].startsWith("--"))) ||
    path.join(root, "build-web/site"));
  return { option, site };
}
