// Starts "hexmonger lsp" for CCScript files and hands it the editor's
// documents; everything the editor shows beyond colours comes from there.
'use strict';

const vscode = require('vscode');
const { LanguageClient, TransportKind } = require('vscode-languageclient/node');

let client;

function activate(context) {
  const program = vscode.workspace.getConfiguration('hexmonger').get('path') || 'hexmonger';
  const serverOptions = { command: program, args: ['lsp'], transport: TransportKind.stdio };
  const clientOptions = {
    documentSelector: [
      { scheme: 'file', language: 'ccscript' },
      { scheme: 'untitled', language: 'ccscript' },
    ],
  };
  client = new LanguageClient('hexmonger', 'Hexmonger', serverOptions, clientOptions);
  context.subscriptions.push(client);
  return client.start();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
